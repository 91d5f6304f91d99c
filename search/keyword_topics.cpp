#include "search/keyword_topics.h"

#include "host/controls/dlg_control.h"
#include "host/globals.h"
#include "host/task_record.h"
#include "search/index_file.h"
#include "search/keyword_scan.h"

#include <cstring>

namespace {

// Adds an entry that the list does not hold yet (compared without regard to case).
void AddFoundTopic(const char *entry, void *context) {
    const DlgControl &list = *static_cast<const DlgControl *>(context);
    if (list.ListFindExact(entry, -1) == LB_ERR)
        list.ListAddString(entry);
}

} // namespace

int FindKeywordTopics(HWND dialog, char *keywords, int size) {
    DlgControl list = AttachListBox(dialog, IDC_TOPICS_LIST);
    list.ListReset();

    IndexSection section =
        KeywordRequest().associative == 0 ? IndexSection::KKeywords : IndexSection::AKeywords;
    win16::dos::File *file = OpenIndexSection(section);
    if (file == nullptr) {
        ReportIndexOpenError();
        return 0;
    }

    HCURSOR previous = SetCursor(LoadCursor(HINSTANCE{}, IDC_WAIT));
    ShowCursor(TRUE);

    size_t length = strnlen(keywords, static_cast<size_t>(size));
    if (length + 1 < static_cast<size_t>(size)) {
        keywords[length++] = ';';
        keywords[length] = '\0';
    }

    ScanKeywordSection(file, std::string_view(keywords, length), HelpContext().lTopicNo,
                       AddFoundTopic, &list);

    CloseIndexFile(file);
    list.ListSetSelection(0);
    ShowCursor(FALSE);
    SetCursor(previous);
    return 0;
}
