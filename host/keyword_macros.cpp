// KLINK and ALINK: keyword links, shown in the library's Topics Found dialog or, for K
// keywords on Windows 95, handed to the viewer's own KLink.
#include "host/exports.h"
#include "host/forward_macro.h"
#include "host/globals.h"
#include "host/help_macros.h"
#include "host/task_record.h"

namespace {

// Keeps the request for the Topics Found dialog and asks for it. Texts longer than their
// buffers are cut to fit.
void RequestTopicsFound(LPCSTR keywords, WORD linkType, LPCSTR topicId, WORD associative) {
    KeywordRequestValues &request = KeywordRequest();
    CopyText(request.keywords, kKeywordsSize, keywords);
    request.linkType = (int16_t)linkType;
    CopyText(request.topicId, kTopicIdSize, topicId);
    request.associative = associative;
    RequestDeferredAction(kActionTopicsFound);
}

} // namespace

WORD KLINK(LPCSTR keywords, WORD linkType, LPCSTR topicId, LPCSTR windowName) {
    if (OnWindows95) {
        char macro[kForwardMacroSize];
        MacroText text(macro, sizeof macro);
        text.Raw("KL(").Quoted(keywords).Raw(",").Number((int16_t)linkType).Raw(",");
        text.Quoted(topicId).Raw(",").Quoted(windowName).Raw(")");
        ForwardMacro(macro, text.Fits());
        return 0;
    }
    RequestTopicsFound(keywords, linkType, topicId, 0);
    return 0;
}

// A keywords have no Windows 95 form: the library's own dialog serves them everywhere.
WORD ALINK(LPCSTR keywords, WORD linkType, LPCSTR topicId, LPCSTR /*windowName*/) {
    RequestTopicsFound(keywords, linkType, topicId, 1);
    return 0;
}
