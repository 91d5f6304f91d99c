// A help file read again while it is shown (reload.h).
#include "viewer.h"

#include "window_classes.h"

#include <win16/host.h>

#include <algorithm>

namespace viewer {

NearestTopic FindNearestTopic(const helpproject::HelpProject &before, int shown, const helpproject::HelpProject &now) {
    NearestTopic nearest;
    // What now holds is scanned as far as each question needs: to the topic shown, to a
    // context string, to the end only when the topic shown is past it.
    if (now.FindTopic(0) == nullptr)
        return nearest;
    const helpproject::TopicEntry *was = before.FindTopic(shown);
    if (was == nullptr) {
        nearest.topic = now.ContentsTopic();
        return nearest;
    }
    for (const std::string &context : was->contexts) {
        int n = now.FindContext(context);
        if (now.FindTopic(n) != nullptr) { // (a compiled file's hash may name no topic)
            nearest.topic = n;
            nearest.byContext = true;
            nearest.context = context;
            return nearest;
        }
    }
    nearest.topic = now.FindTopic(shown) != nullptr ? shown : static_cast<int>(now.TopicCount()) - 1;
    return nearest;
}

bool Viewer::CallOrLoopRunning() const { return libraryCalls_ > 0 || win16::ModalLoopRunning(); }

bool Viewer::Reopen(std::vector<Reopening> &list) {
    if (CallOrLoopRunning())
        return false;
    // All of them close first: a library that only they use is then freed, so the fresh
    // instances load it again from its file.
    std::vector<int> numbers;
    std::vector<POINT> scrolled;
    for (Reopening &r : list) {
        numbers.push_back(r.instance->number());
        HWND topic = r.instance->topicWindow();
        scrolled.push_back({static_cast<int16_t>(GetScrollPos(topic, SB_HORZ)),
                            static_cast<int16_t>(GetScrollPos(topic, SB_VERT))});
        r.instance->Close();
    }
    FreeReleasedLibraries(false);
    RegisterViewerClasses();
    for (size_t i = 0; i < list.size(); ++i) {
        Reopening &r = list[i];
        auto place = std::find_if(instances_.begin(), instances_.end(),
                                  [&](const std::unique_ptr<Instance> &p) { return p.get() == r.instance; });
        auto fresh = std::make_unique<Instance>(*this, numbers[i]);
        Instance *raw = fresh.get();
        instances_.insert(place == instances_.end() ? place : place + 1, std::move(fresh));
        r.instance = nullptr; // closed: collected below
        if (!raw->Start(std::move(r.file), r.topic, r.error)) {
            raw->Close();
            continue;
        }
        r.fresh = raw;
        if (!r.sameTopic)
            continue;
        // Where the old one had scrolled to, as the thumbs of the bars would take it there.
        for (int bar : {SB_HORZ, SB_VERT}) {
            int16_t at = bar == SB_HORZ ? scrolled[i].x : scrolled[i].y;
            if (at <= 0)
                continue;
            UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
            SendMessage(raw->topicWindow(), message, SB_THUMBPOSITION, MAKELONG(static_cast<WORD>(at), 0));
            SendMessage(raw->topicWindow(), message, SB_ENDSCROLL, 0);
        }
    }
    Collect();
    return true;
}

} // namespace viewer
