/*
 * Formats each problem into one finished line as it is added, so printing and searching work on
 * the same text.
 */
#include "tools/data_compiler/Problems.h"

namespace content {

void Problems::Add(const SourceRef& where, const std::string& subject, const std::string& message) {
    std::string line = where.file;
    if (where.line > 0) {
        line += ':';
        line += std::to_string(where.line);
    }
    line += ": ";
    if (!subject.empty()) {
        line += subject + ": ";
    }
    line += message;
    lines.push_back(std::move(line));
}

bool Problems::Contains(const std::string& text) const {
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace content
