/*
 * Turns content sources into the files a build needs: the data file, its checksum file and the
 * thumbnail meshes. Main reads the folder, hands the result to Compile and passes what comes back
 * to WriteOutputs. One Problems list runs through reading and checking, and a single entry in it
 * stops the run before any output is written. Compile works purely in memory, so disk writes wait
 * until the whole content has passed. Thumbnails go out first, then the data file, then its
 * checksum.
 */
#include "tools/data_compiler/DataCompiler.h"

#include <cstdint>
#include <fstream>
#include <iostream>

#include "engine/storage/ResourceChecksum.h"
#include "tools/data_compiler/ContentReader.h"
#include "tools/data_compiler/DataWriter.h"
#include "tools/data_compiler/LevelTiles.h"
#include "tools/data_compiler/ThumbnailBuilder.h"

namespace content {

namespace {

bool WriteFile(const std::filesystem::path& path, const void* data, size_t size, std::string* error) {
    // Written beside the target and renamed over it, so a failed run never leaves half a file.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        // The inner block ends the stream's life before the rename, because Windows does not let
        // an open file be renamed.
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!stream) {
            *error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code code;
    // The temporary file sits in the target's own folder, so the rename stays within one file
    // system. The error_code overload reports a failure through the return value instead of
    // throwing.
    std::filesystem::rename(temporary, path, code);
    if (code) {
        *error = "cannot replace " + path.string() + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace

Compiled DataCompiler::Compile(const ContentSource& source, const ContentRules& rules, Problems& problems) {
    // Check adds to the caller's list, so entries that were there before this call also make the
    // result empty.
    ContentChecks::Check(source, rules, problems);
    Compiled compiled;
    if (!problems.Empty()) {
        return compiled;
    }
    compiled.data = DataWriter::Write(source);
    for (size_t p = 0; p < source.packs.size(); ++p) {
        const PackSource& pack = source.packs[p];
        for (size_t l = 0; l < pack.levels.size(); ++l) {
            const LevelSource& level = pack.levels[l];
            // at() throws for a layout name that is not in the map, which is why the checks have
            // to run first.
            const std::vector<TileRecord> tiles = LevelTiles::Build(level, source.layouts.at(level.layout));
            // The name comes from the zero-based positions in the source, not from level.index:
            // the third level of the first pack gets Name(0, 2). Reordering packs or levels
            // therefore renames their thumbnails. Daily levels get no thumbnail.
            compiled.thumbnails.emplace_back(ThumbnailBuilder::Name(static_cast<int>(p), static_cast<int>(l)),
                                             ThumbnailBuilder::Build(tiles));
        }
    }
    return compiled;
}

bool DataCompiler::WriteOutputs(const Compiled& compiled, const std::filesystem::path& assets, const std::string& set,
                                std::string* error) {
    std::error_code code;
    const std::filesystem::path thumbs = assets / "thumb" / set;
    // This creates missing parents too, including the assets folder that the data file goes into
    // later. A folder that already exists is no error.
    std::filesystem::create_directories(thumbs, code);
    if (code) {
        *error = "cannot create " + thumbs.string() + ": " + code.message();
        return false;
    }
    // Thumbnails of levels that no longer exist must not linger.
    for (const auto& entry : std::filesystem::directory_iterator(thumbs, code)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 is a "starts with" test. Files with another prefix or extension
        // stay in the folder.
        if (name.rfind("lv_thumb_", 0) == 0 && entry.path().extension() == ".mesh") {
            std::filesystem::remove(entry.path(), code);
        }
    }
    for (const auto& [name, mesh] : compiled.thumbnails) {
        const std::vector<std::uint8_t> bytes = mesh.ToBytes();
        if (!WriteFile(thumbs / (name + ".mesh"), bytes.data(), bytes.size(), error)) {
            return false;
        }
    }
    // The data file, then its checksum file: the game refuses a data file that does not match its checksum, so a
    // run that fails between the two leaves a pair that is refused, never one that passes.
    const std::string dataName = "Data.Root." + set + ".bin";
    if (!WriteFile(assets / dataName, compiled.data.data(), compiled.data.size(), error)) {
        return false;
    }
    // The checksum text is built from the bare file name, without the folder, and from the same
    // bytes that were just written.
    const std::string checksum = engine::ResourceChecksum::FileText(
        dataName, {reinterpret_cast<const std::uint8_t*>(compiled.data.data()), compiled.data.size()});
    return WriteFile(assets / (dataName + engine::ResourceChecksum::kExtension), checksum.data(), checksum.size(),
                     error);
}

int DataCompiler::Main(int argc, char** argv) {
    std::filesystem::path sources;
    std::filesystem::path out;
    std::string set = "MASTER";
    // Options come in pairs of name and value. A repeated option overwrites the earlier value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--sources") {
            sources = argv[i + 1];
        } else if (option == "--out") {
            out = argv[i + 1];
        } else if (option == "--set") {
            set = argv[i + 1];
        } else {
            // An unknown option empties the sources path, which leads to the usage message below.
            sources.clear();
            break;
        }
    }
    // argv[0] plus complete pairs makes argc odd. With "--sources a --out" argc is 4, the loop
    // never looks at the lone "--out", and the even count is what rejects it. Exit code 2 means
    // wrong usage; 1 means bad content or a failed write.
    if (sources.empty() || out.empty() || argc % 2 == 0) {
        std::cerr << "usage: data_compiler --sources <content folder> --out <assets folder> [--set MASTER]\n";
        return 2;
    }
    Problems problems;
    const ContentSource source = ContentReader::ReadFolder(sources, problems);
    Compiled compiled;
    // Checks run only on content that was read without problems, so a run reports either reading
    // problems or check problems, not both.
    if (problems.Empty()) {
        compiled = Compile(source, ContentRules{}, problems);
    }
    if (!problems.Empty()) {
        for (const std::string& line : problems.Lines()) {
            std::cerr << line << "\n";
        }
        // A stale data file must not pass for the content that failed.
        std::error_code ignored;
        // Errors are ignored here since the files may not exist yet, and the run fails with code 1
        // either way.
        std::filesystem::remove(out / ("Data.Root." + set + ".bin"), ignored);
        std::filesystem::remove(out / ("Data.Root." + set + ".bin" + engine::ResourceChecksum::kExtension), ignored);
        std::cerr << "data_compiler: " << problems.Count() << " problem(s) in the content; no data file written\n";
        return 1;
    }
    std::string error;
    if (!WriteOutputs(compiled, out, set, &error)) {
        std::cerr << "data_compiler: " << error << "\n";
        return 1;
    }
    size_t packLevels = 0;
    size_t dailyLevels = 0;
    for (const PackSource& pack : source.packs) {
        packLevels += pack.levels.size();
    }
    for (const DailySource& daily : source.dailies) {
        dailyLevels += daily.levels.size();
    }
    std::cout << "data_compiler: " << source.packs.size() << " packs (" << packLevels << " levels), "
              << source.dailies.size() << " daily packs (" << dailyLevels << " levels), " << source.outfits.size()
              << " outfits, " << source.layouts.size() << " layouts -> Data.Root." << set << ".bin ("
              << compiled.data.size() << " bytes) and " << compiled.thumbnails.size() << " thumbnails\n";
    return 0;
}

} // namespace content
