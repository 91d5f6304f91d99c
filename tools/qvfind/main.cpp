// qvfind: runs one full-text search over an index file and prints what the Full Text Search
// dialog's Find shows ("No Topics Found", "1 Topic Found", "N Topics Found", "More than 65535
// Topics Found").
//
//   qvfind [-c] [-t] [-n WORDS] [-r] [-l] [-N] FILE.xqv TERM1 [OP TERM2 [OP TERM3]]
//
// OP is AND, OR, NEAR or NOT (but NOT); -c Match Case, -t Titles Only, -n the NEAR distance
// (8 unless given), -r groups the second and third terms first. With -l it also prints the
// found list's entries, one a line; with -N it prints the number of topics found, whole,
// instead of the dialog's text. Exit status: 0 searched, 1 the file can't be opened, 2 wrong
// usage. The search is the library's own (search/full_text.cpp), run over the controls of a
// window made like the dialog (search_form.h).
#include "search_form.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text.h"
#include "search/index_file.h"

#include <win16/host.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: qvfind [-c] [-t] [-n WORDS] [-r] [-l] [-N] FILE.xqv TERM1 [OP TERM2 [OP TERM3]]\n"
                         "       OP: AND, OR, NEAR, NOT\n");
    return 2;
}

int OperatorCode(const char *text) {
    static const char *const names[] = {"AND", "OR", "NEAR", "NOT"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(text, names[i]) == 0)
            return i;
    return -1;
}

} // namespace

int main(int argc, char **argv) {
    qvfind::FormQuery query;
    bool listEntries = false;
    bool printNumber = false;
    std::vector<const char *> words;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "-c") == 0)
            query.matchCase = true;
        else if (std::strcmp(a, "-t") == 0)
            query.titlesOnly = true;
        else if (std::strcmp(a, "-r") == 0)
            query.groupRight = true;
        else if (std::strcmp(a, "-l") == 0)
            listEntries = true;
        else if (std::strcmp(a, "-N") == 0)
            printNumber = true;
        else if (std::strcmp(a, "-n") == 0 && i + 1 < argc)
            query.nearWords = argv[++i];
        else if (a[0] == '-' && a[1] != '\0')
            return Usage();
        else
            words.push_back(a);
    }
    // FILE TERM1, FILE TERM1 OP TERM2, FILE TERM1 OP TERM2 OP TERM3.
    if (words.size() != 2 && words.size() != 4 && words.size() != 6)
        return Usage();
    for (size_t t = 1, k = 0; t < words.size(); t += 2, ++k) {
        query.terms[k] = words[t];
        if (t + 1 < words.size() && (query.ops[k] = OperatorCode(words[t + 1])) < 0)
            return Usage();
    }
    if (std::strlen(words[0]) >= sizeof HelpContext().qchPath) {
        std::fprintf(stderr, "qvfind: the path is longer than a help file path may be\n");
        return 2;
    }

    // The search would show its message box; the tool says it on the error output instead.
    win16::dos::File *file = OpenIndexFileSection(words[0], IndexSection::FullText);
    if (file == nullptr) {
        std::fprintf(stderr, "qvfind: Error: Unable to open index file %s\n", words[0]);
        return 1;
    }
    CloseIndexFile(file);

    win16::SetCurrentTask(win16::CreateTask("WINHELP"));
    HWND form = qvfind::CreateSearchForm();
    qvfind::SetFormQuery(form, query);
    // The index file path of a help file named FILE.xqv is FILE.xqv itself.
    CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, words[0]);
    HelpContext().hwndContext = form;
    DWORD found = 0;
    FindFullText(form, &found);
    if (listEntries) {
        HWND list = GetDlgItem(form, IDC_FULLTEXT_LIST);
        LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        std::vector<char> entry(1024);
        for (LRESULT i = 0; i < n; ++i)
            if (SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i),
                            reinterpret_cast<LPARAM>(entry.data())) >= 0)
                std::printf("%s\n", entry.data());
    }
    if (printNumber) {
        std::printf("%u\n", static_cast<unsigned>(found));
    } else {
        char text[40];
        FoundCountText(found, text, sizeof text);
        std::printf("%s\n", text);
    }
    return 0;
}
