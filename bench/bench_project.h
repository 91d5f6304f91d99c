// Generated help projects for the benchmarks of the project reader and qvindex: topics of
// about 2,500 characters of RTF each (footnotes of both kinds, paragraphs, bold text, a jump
// hotspot, an accented letter), 1,000 topics to a topic file, the files listed in [FILES].
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// One topic of the generated projects, in RTF.
inline std::string GeneratedTopic(int i) {
    std::string n = std::to_string(i);
    std::string rtf;
    // Footnotes as word processors write them: the mark in a group of its own, or the mark
    // followed by a space.
    rtf += "#{\\footnote {\\super #} IDH_TOPIC_" + n + "}\n";
    rtf += "${\\footnote $ Topic " + n + " of the printer}\n";
    rtf += "K{\\footnote K printing;paper " + std::to_string(i % 37) + ";keyword" +
           std::to_string(i % 500) + "}\n";
    if (i % 10 == 0)
        rtf += "A{\\footnote A group" + std::to_string(i % 100) + "}\n";
    rtf += "{\\b Topic " + n + "}\\par\n";
    for (int p = 0; p < 18; ++p) {
        rtf += "To print a document, choose Print from the File menu; the printer prints every "
               "page of paper size " + std::to_string((i + p) % 37) + " with the caf\\'e9 driver.";
        if (p == 3)
            rtf += " See {\\uldb the next topic}{\\v IDH_TOPIC_" + std::to_string(i + 1) + "}.";
        rtf += "\\par\n";
    }
    return rtf;
}

// Writes a project of topics topics into dir (created) and answers the project file's path,
// with the bytes of its topic files in textBytes.
inline std::filesystem::path WriteGeneratedProject(const std::filesystem::path &dir, int topics,
                                                   int64_t *textBytes = nullptr) {
    constexpr int PerFile = 1000;
    std::filesystem::create_directories(dir);
    std::string hpj = "[OPTIONS]\nTITLE=Generated Help\nCONTENTS=IDH_TOPIC_0\n\n[FILES]\n";
    int64_t total = 0;
    for (int first = 0, file = 0; first < topics; first += PerFile, ++file) {
        std::string name = "PART" + std::to_string(file) + ".RTF";
        hpj += name + "\n";
        std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\n";
        for (int i = first; i < topics && i < first + PerFile; ++i)
            rtf += (i > first ? "\\page\n" : "") + GeneratedTopic(i);
        rtf += "}\n";
        std::ofstream(dir / name, std::ios::binary) << rtf;
        total += static_cast<int64_t>(rtf.size());
    }
    std::ofstream(dir / "GEN.HPJ", std::ios::binary) << hpj;
    if (textBytes)
        *textBytes = total;
    return dir / "GEN.HPJ";
}

} // namespace bench
