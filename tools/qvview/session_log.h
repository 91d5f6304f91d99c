// qvview's --log FILE: the viewer's log entries as they happen, and the top-level windows
// as they show and go, one line each, written at once so that another program can follow:
//   log: jump file="..." window="" context="contents" topic=0
//   shown "Topics Found" class=#32770
//   gone "Topics Found"
//   put 150,120,340,230 0,0,640,20
// (a "put" line: the parts of the screen, left,top,right,bottom, that the window showed again
// after an event because they changed)
#pragma once

#include <viewer.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace qvview {

class SessionLog {
public:
    explicit SessionLog(const std::string &path) : out_(path, std::ios::trunc) {}
    bool ok() const { return static_cast<bool>(out_); }
    // Writes what is new since the last call.
    void Update(viewer::Viewer &viewer);
    // The parts of the screen put in the window again.
    void Put(const std::vector<RECT> &parts);

private:
    std::ofstream out_;
    size_t written_ = 0;
    std::map<WORD, std::string> shown_; // visible top-level windows and their captions
};

} // namespace qvview
