/*
 * Measures how much the ground layers of the levels differ and, on request, draws the pack levels
 * as PNG sheets, all driven from a command line. Main reads the source folder, checks that each
 * level's layout exists, and only then calls Measure and, when a sheet folder was given,
 * WriteContactSheets. Both look layouts up with at(), which throws on an unknown name, so that
 * check has to come first. Measure groups the levels greedily, so its figures depend on the order
 * of packs, daily packs and levels. The exit code is 0 for success or help, 1 for content or
 * writing problems and 2 for a wrong command line.
 */
#include "tools/content_report/ContentReport.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <utility>

#include "tools/content_report/ContactSheet.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/LevelTiles.h"
#include "tools/data_compiler/ThumbnailBuilder.h"

namespace content {

namespace {

using Cells = std::vector<std::pair<int, int>>; // sorted, no repeats

// Both lists must be sorted, since set_intersection walks them in step. The size of the union
// follows from the counts: two grounds of 7 cells that share 6 have a union of 7 + 7 - 6 = 8 and
// overlap by 0.75, just enough for one silhouette. Two empty grounds count as equal, which also
// avoids dividing by zero.
double Overlap(const Cells& a, const Cells& b) {
    Cells both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    const size_t either = a.size() + b.size() - both.size();
    return either == 0 ? 1.0 : static_cast<double>(both.size()) / static_cast<double>(either);
}

const char* kUsage = "usage: content_report --sources <content folder> [--sheets <output folder>]\n"
                     "\n"
                     "Prints, for every level of the packs and daily packs, the number of silhouettes, the largest\n"
                     "share of one silhouette and the levels that repeat the silhouette of the level before them in\n"
                     "the same pack. Two levels share a silhouette when their ground layers (layer 0), each moved so\n"
                     "that its lowest covered column and row are 0, overlap by at least three quarters of their\n"
                     "union (cells covered by both over cells covered by either). The levels of the packs, then of\n"
                     "the daily packs, are taken in order: a level joins the first silhouette whose first level it\n"
                     "overlaps by at least 0.75 of the union, else it starts a new one.\n"
                     "With --sheets, also writes a contact sheet (PNG) of each pack's level thumbnails, 60 to a\n"
                     "sheet, into the folder.\n";

} // namespace

double VarietyNumbers::LargestShare() const {
    return levels == 0 ? 0.0 : 100.0 * static_cast<double>(largestCount) / static_cast<double>(levels);
}

double ContentReport::GroundOverlap(const Layout& a, const Layout& b) {
    return Overlap(LevelTiles::GroundCells(a.tiles), LevelTiles::GroundCells(b.tiles));
}

VarietyNumbers ContentReport::Measure(const ContentSource& source) {
    // Packs and daily packs go into one list so that a single loop measures both. The entries
    // point into source, and the label becomes part of each repeat's text.
    std::vector<std::pair<std::string, const std::vector<LevelSource>*>> groups;
    for (const PackSource& pack : source.packs) {
        groups.emplace_back("pack " + pack.id, &pack.levels);
    }
    for (const DailySource& daily : source.dailies) {
        groups.emplace_back("daily " + daily.month, &daily.levels);
    }

    // The cells stay those of the level that opened the silhouette. Levels that join later don't
    // change them, so a chain of small differences can't drift away from the first shape.
    struct Silhouette {
        Cells cells;
        std::string example;
        int count = 0;
    };
    std::vector<Silhouette> silhouettes;
    std::map<std::string, int> silhouetteOfLayout; // a layout always lands on the same silhouette
    VarietyNumbers numbers;
    for (const auto& [group, levels] : groups) {
        int previous = -1;
        for (const LevelSource& level : *levels) {
            // Reusing the known index gives the same answer as a new search: silhouettes are only
            // appended and the search stops at the first match, so a later silhouette can't
            // displace an earlier one.
            auto known = silhouetteOfLayout.find(level.layout);
            if (known == silhouetteOfLayout.end()) {
                const Cells cells = LevelTiles::GroundCells(source.layouts.at(level.layout).tiles);
                int found = -1;
                for (size_t s = 0; s < silhouettes.size() && found < 0; ++s) {
                    if (Overlap(silhouettes[s].cells, cells) >= kSameSilhouette) {
                        found = static_cast<int>(s);
                    }
                }
                if (found < 0) {
                    found = static_cast<int>(silhouettes.size());
                    // The count starts at 0 because the increment below counts this level too, as
                    // it does for a level that joins.
                    silhouettes.push_back({cells, level.layout, 0});
                }
                known = silhouetteOfLayout.emplace(level.layout, found).first;
            }
            const int current = known->second;
            ++silhouettes[static_cast<size_t>(current)].count;
            ++numbers.levels;
            // previous restarts at -1 for each group, so a group's first level is no repeat.
            // Silhouettes 0, 0, 0, 1, 0 in a row give two repeats, the second and the third level.
            if (current == previous) {
                ++numbers.consecutiveRepeats;
                numbers.repeats.push_back(group + " level " + std::to_string(level.index));
            }
            previous = current;
        }
    }
    numbers.silhouettes = static_cast<int>(silhouettes.size());
    for (const Silhouette& silhouette : silhouettes) {
        // The strict comparison lets the earliest silhouette win a tie.
        if (silhouette.count > numbers.largestCount) {
            numbers.largestCount = silhouette.count;
            numbers.largestExample = silhouette.example;
        }
    }
    return numbers;
}

bool ContentReport::WriteContactSheets(const ContentSource& source, const std::filesystem::path& folder,
                                       std::vector<std::string>* written, std::string* error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    if (code) {
        *error = "cannot create " + folder.string() + ": " + code.message();
        return false;
    }
    for (size_t p = 0; p < source.packs.size(); ++p) {
        const PackSource& pack = source.packs[p];
        // A pack of 130 levels gives three sheets, starting at levels 0, 60 and 120, the last with
        // 10 thumbnails. Sheet numbers start at 1 again for each pack, and a pack without levels
        // writes no file.
        for (size_t first = 0, sheet = 1; first < pack.levels.size(); first += kThumbnailsPerSheet, ++sheet) {
            std::vector<engine::Mesh> thumbnails;
            const size_t last = std::min(pack.levels.size(), first + kThumbnailsPerSheet);
            for (size_t l = first; l < last; ++l) {
                const LevelSource& level = pack.levels[l];
                thumbnails.push_back(
                    ThumbnailBuilder::Build(LevelTiles::Build(level, source.layouts.at(level.layout))));
            }
            char name[96];
            std::snprintf(name, sizeof name, "pack_%02zu_%s_%zu.png", p, pack.id.c_str(), sheet);
            const std::filesystem::path path = folder / name;
            std::string why;
            if (!ContactSheet::Draw(thumbnails).SavePng(path.string(), &why)) {
                *error = path.string() + ": " + why;
                return false;
            }
            // A name is added only once its file is saved, so after a failure the list still tells
            // which sheets were written.
            written->push_back(name);
        }
    }
    return true;
}

int ContentReport::Main(int argc, char** argv) {
    std::filesystem::path sources;
    std::filesystem::path sheets;
    // Options come as name and value pairs after the program name, so a complete command line has
    // an odd argc. With neither option given argc is 1, which passes here and is turned away below
    // because sources is empty.
    bool understood = argc % 2 == 1;
    for (int i = 1; i + 1 < argc && understood; i += 2) {
        const std::string option = argv[i];
        if (option == "--sources") {
            sources = argv[i + 1];
        } else if (option == "--sheets") {
            sheets = argv[i + 1];
        } else {
            understood = false;
        }
    }
    // A lone help option makes argc 2, which the pair rule rejects, so it is answered before the
    // usage error, on standard output and with exit code 0.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (!understood || sources.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    Problems problems;
    const ContentSource source = ContentReader::ReadFolder(sources, problems);
    for (const PackSource& pack : source.packs) {
        for (const LevelSource& level : pack.levels) {
            if (!source.layouts.contains(level.layout)) {
                problems.Add(level.where, "pack " + pack.id + ", level " + std::to_string(level.index),
                             "no layout " + level.layout);
            }
        }
    }
    for (const DailySource& daily : source.dailies) {
        for (const LevelSource& level : daily.levels) {
            if (!source.layouts.contains(level.layout)) {
                problems.Add(level.where, "daily " + daily.month + ", level " + std::to_string(level.index),
                             "no layout " + level.layout);
            }
        }
    }
    if (!problems.Empty()) {
        for (const std::string& line : problems.Lines()) {
            std::cerr << line << "\n";
        }
        std::cerr << "content_report: " << problems.Count() << " problem(s) in the content; nothing measured\n";
        return 1;
    }

    const VarietyNumbers numbers = Measure(source);
    char share[32];
    std::snprintf(share, sizeof share, "%.1f", numbers.LargestShare());
    std::cout << "levels: " << numbers.levels << "\n"
              << "silhouettes: " << numbers.silhouettes << "\n"
              << "largest share: " << share << "% (" << numbers.largestCount << " levels, first "
              << numbers.largestExample << ")\n"
              << "consecutive repeats: " << numbers.consecutiveRepeats << "\n";
    for (const std::string& repeat : numbers.repeats) {
        std::cout << "  " << repeat << "\n";
    }
    if (!sheets.empty()) {
        std::vector<std::string> written;
        std::string error;
        if (!WriteContactSheets(source, sheets, &written, &error)) {
            std::cerr << "content_report: " << error << "\n";
            return 1;
        }
        std::cout << "contact sheets: " << written.size() << " in " << sheets.string() << "\n";
    }
    return 0;
}

} // namespace content
