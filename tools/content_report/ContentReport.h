#pragma once
// The content report: how varied the shipped boards look to a player, and contact sheets of every pack's level
// thumbnails for looking at them side by side.
//
// Two levels share a silhouette when their ground layers (layer 0), each moved so that its lowest covered column
// and row are 0, overlap by at least three quarters of their union (cells covered by both over cells covered by
// either). The levels of the packs, then of the daily packs, are taken in order; a level joins the first
// silhouette whose representative (its first level) it overlaps so, else it starts a new one.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_compiler/ContentModel.h"

namespace content {

struct VarietyNumbers {
    int levels = 0;
    int silhouettes = 0;
    int largestCount = 0;       // levels on the most common silhouette
    std::string largestExample; // the layout of that silhouette's first level
    int consecutiveRepeats = 0; // levels on the silhouette of the level before them in the same pack or daily pack
    std::vector<std::string> repeats; // those levels, "pack green level 1" or "daily August level 3"

    // The most common silhouette's share of all levels, in percent (0 without levels).
    double LargestShare() const;
};

class ContentReport {
public:
    static constexpr double kSameSilhouette = 0.75;
    static constexpr int kThumbnailsPerSheet = 60;

    // Cells covered by both ground layers over cells covered by either, after moving each to the origin; 1 when
    // neither has a ground tile.
    static double GroundOverlap(const Layout& a, const Layout& b);

    // Every level's layout must be in the source (the data compiler's checks make sure of it).
    static VarietyNumbers Measure(const ContentSource& source);

    // One PNG per 60 levels of each pack, "pack_<nn>_<id>_<sheet>.png" in the folder (made when missing); the
    // names of the files written, or false with *error.
    static bool WriteContactSheets(const ContentSource& source, const std::filesystem::path& folder,
                                   std::vector<std::string>* written, std::string* error);

    // content_report --sources <assets/levels> [--sheets <folder>]
    static int Main(int argc, char** argv);
};

} // namespace content
