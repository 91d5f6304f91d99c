// A small manual written in halibut's source language and made into doc.hlp and doc.cnt by
// halibut itself (scripts/setup.sh installs it for the tests): chapters, a section, an
// appendix, index terms, cross-references, lists, a code block, bold and italic words.
#pragma once

#include <test_support.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace compiledtest {

inline const char *kManual = R"x(\title Sample Manual

\copyright Copyright 2024 Someone.

\C{intro} Introduction

This is the \e{introduction}, with \s{bold} words and a \k{usage} reference.
\i{Printing} is covered too.

\b First item

\b Second item

\c int main(void) { return 0; }

\H{details} Details

Details about \i{paper} and \i{printers}.

\n Numbered one

\n Numbered two

\C{usage} Usage

See \k{intro} and \k{details}.

\A{appendix} Appendix

An appendix about \i{paper}.
)x";

// Writes source (kManual unless given) as doc.but in dir and runs halibut there; answers
// the path of doc.hlp, or fails the test when halibut is missing or fails.
inline std::filesystem::path MakeManual(const std::filesystem::path &dir, const std::string &source = kManual) {
    std::string output;
    if (qvtest::RunCommand("command -v halibut", output) != 0) {
        ADD_FAILURE() << "halibut is not installed (bash scripts/setup.sh installs it)";
        return {};
    }
    std::filesystem::create_directories(dir);
    {
        std::FILE *f = std::fopen((dir / "doc.but").c_str(), "wb");
        std::fwrite(source.data(), 1, source.size(), f);
        std::fclose(f);
    }
    const int status =
        qvtest::RunCommand("cd " + qvtest::ShellQuoted(dir) + " && halibut --winhelp=doc.hlp doc.but", output);
    EXPECT_EQ(status, 0) << output;
    return dir / "doc.hlp";
}

} // namespace compiledtest
