// qvfind: runs one full-text search over an index file and prints what the Full Text Search
// dialog's Find shows ("No Topics Found", "1 Topic Found", "N Topics Found", "More than 65535
// Topics Found"), or with -N the whole number of topics found.
//
//   qvfind [-c] [-t] [-n WORDS] [-r] [-l] [-N] [--] FILE.xqv TERM1 [OP TERM2 [OP TERM3]]
//   qvfind --help | --version
//
// The options are those of the help text below. After "--" every argument is a file or a
// term, so a term that begins with "-" is searched for (qvfind -- F.xqv -flag). Exit status:
// 0 searched, 1 the file can't be opened (also when it goes or changes while it is searched)
// or the search fails otherwise, 2 wrong usage. The search is the library's own
// (search/full_text.cpp), run over the controls of a window made like the dialog
// (search_form.h); the message box it shows when it cannot open the index file is answered at
// once, and the tool says so on the error output. qvfind is built for the benchmarks and the
// tests, and not installed.
#include "search_form.h"

#include "host/globals.h"
#include "host/task_record.h"
#include "search/full_text.h"
#include "search/index_file.h"

#include <win16/automation.h>
#include <win16/host.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

namespace {

const char kUsage[] = "usage: qvfind [-c] [-t] [-n WORDS] [-r] [-l] [-N] [--] FILE.xqv TERM1 [OP TERM2 [OP TERM3]]\n"
                      "       qvfind --help | --version\n";

int Usage() {
    std::fputs(kUsage, stderr);
    std::fputs("Try 'qvfind --help' for more.\n", stderr);
    return 2;
}

void Help() {
    std::fputs(kUsage, stdout);
    std::fputs("\n"
               "Runs one search of the Full Text Search dialog over the index file FILE.xqv and\n"
               "prints what its Find shows: \"No Topics Found\", \"1 Topic Found\", \"N Topics\n"
               "Found\" or, past 65535, \"More than 65535 Topics Found\". OP is AND, OR, NEAR or\n"
               "NOT (but NOT).\n"
               "\n"
               "Options:\n"
               "  -c          Match Case\n"
               "  -t          Titles Only\n"
               "  -n WORDS    the NEAR distance (8 unless given)\n"
               "  -r          group the second and third terms first\n"
               "  -l          print the found list's entries too, one a line\n"
               "  -N          print the number of topics found, whole, instead of the\n"
               "              dialog's text\n"
               "  --          the arguments after it are the file and the terms, also those\n"
               "              that begin with '-'\n"
               "  --help      print this help and exit\n"
               "  --version   print the version and exit\n"
               "\n"
               "Exit status: 0 searched, 1 the index file cannot be opened, 2 wrong usage.\n",
               stdout);
}

int OperatorCode(const char *text) {
    static const char *const names[] = {"AND", "OR", "NEAR", "NOT"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(text, names[i]) == 0)
            return i;
    return -1;
}

int Search(const char *indexFile, const qvfind::FormQuery &query, bool listEntries, bool printNumber) {
    win16::automation::AnswerMessageBoxes boxes; // the search's message boxes, answered
    win16::SetInputSource(&boxes);
    win16::SetCurrentTask(win16::CreateTask("WINHELP"));
    HWND form = qvfind::CreateSearchForm();
    qvfind::SetFormQuery(form, query);
    // The index file path of a help file named FILE.xqv is FILE.xqv itself.
    CopyText(HelpContext().qchPath, sizeof HelpContext().qchPath, indexFile);
    HelpContext().hwndContext = form;
    DWORD found = 0;
    FindFullText(form, &found);
    win16::SetInputSource(nullptr);
    // The only message the search shows: the index file could not be opened.
    if (boxes.answered() > 0) {
        std::fprintf(stderr, "qvfind: Error: Unable to open index file %s\n", indexFile);
        return 1;
    }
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

} // namespace

int main(int argc, char **argv) {
    qvfind::FormQuery query;
    bool listEntries = false;
    bool printNumber = false;
    std::vector<const char *> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (optionsEnded || a[0] != '-' || a[1] == '\0') {
            words.push_back(a);
        } else if (std::strcmp(a, "--") == 0) {
            optionsEnded = true;
        } else if (std::strcmp(a, "--help") == 0) {
            Help();
            return 0;
        } else if (std::strcmp(a, "--version") == 0) {
            std::printf("qvfind %s\n", QV_VERSION);
            return 0;
        } else if (std::strcmp(a, "-c") == 0) {
            query.matchCase = true;
        } else if (std::strcmp(a, "-t") == 0) {
            query.titlesOnly = true;
        } else if (std::strcmp(a, "-r") == 0) {
            query.groupRight = true;
        } else if (std::strcmp(a, "-l") == 0) {
            listEntries = true;
        } else if (std::strcmp(a, "-N") == 0) {
            printNumber = true;
        } else if (std::strcmp(a, "-n") == 0 && i + 1 < argc) {
            query.nearWords = argv[++i];
        } else {
            return Usage();
        }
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

    try {
        return Search(words[0], query, listEntries, printNumber);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qvfind: %s\n", e.what());
        return 1;
    }
}
