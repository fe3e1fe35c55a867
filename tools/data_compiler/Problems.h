#pragma once
// The problems found in the content sources, each with the file and line it concerns and what it names (pack,
// level and field), in the order found. The compiler prints them all and writes no data file when there is one.
#include <string>
#include <vector>

#include "tools/data_compiler/ContentModel.h"

namespace content {

class Problems {
public:
    // "<file>:<line>: <subject>: <message>"; the subject names pack, level and field, e.g.
    // "pack green, level 12, field stars".
    void Add(const SourceRef& where, const std::string& subject, const std::string& message);

    bool Empty() const { return lines.empty(); }
    size_t Count() const { return lines.size(); }
    const std::vector<std::string>& Lines() const { return lines; }
    // True when some line contains the text (tests ask for the message of one bad fixture).
    bool Contains(const std::string& text) const;

private:
    std::vector<std::string> lines;
};

} // namespace content
