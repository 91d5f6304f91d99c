/*
 * Keeps the current visit, Back's list and the History rows in step. Going back takes two calls:
 * TakeBack removes the newest entry, then Shown with back set makes it current without listing the
 * topic being left.
 */
#include "history.h"

#include <help_project.h>

#include <filesystem>

namespace viewer {

bool Visit::SameTopic(const Visit &other) const {
    return topic == other.topic && helpproject::EqualNoCase(file, other.file);
}

void History::Shown(const Visit &visit, bool back) {
    if (current_ && current_->SameTopic(visit)) {
        current_ = visit; // shown again where it stands: nothing to go back to
        return;
    }
    // The newest entry is at the end here but at the front in rows_, so the two lists are trimmed
    // at opposite ends.
    if (!back && current_) {
        back_.push_back(*current_);
        if (back_.size() > kMostRows)
            back_.pop_front();
    }
    current_ = visit;
    rows_.push_front(visit);
    if (rows_.size() > kMostRows)
        rows_.pop_back();
}

std::optional<Visit> History::TakeBack() {
    if (back_.empty())
        return std::nullopt;
    Visit v = back_.back();
    back_.pop_back();
    return v;
}

void History::Clear() {
    current_.reset();
    back_.clear();
    rows_.clear();
}

std::string History::RowText(const Visit &visit, const std::string &shownFile) {
    if (helpproject::EqualNoCase(visit.file, shownFile))
        return visit.title;
    return std::filesystem::path(visit.file).filename().string() + ": " + visit.title;
}

} // namespace viewer
