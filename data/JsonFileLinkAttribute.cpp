/*
 * Finds the placeholders of a link file name, substitutes field texts for them and tests the
 * finished name. GetJsonLinkName calls PlaceholderNames, then ReplaceAll once per placeholder; the
 * name test is left to the reader and writer, because a substituted value can bring in characters
 * the pattern did not have.
 */
#include "data/JsonFileLinkAttribute.h"

std::vector<std::string> JsonFileLinkAttribute::PlaceholderNames(std::string_view fileLink) {
    std::vector<std::string> names;
    std::size_t open = fileLink.find('$');
    while (open != std::string_view::npos) {
        const std::size_t close = fileLink.find('$', open + 1);
        // An unpaired "$" ends the scan: "a$x$b$c" gives only x, and the last "$" stays in the
        // name, which IsSafeLinkName then refuses.
        if (close == std::string_view::npos)
            break;
        names.emplace_back(fileLink.substr(open + 1, close - open - 1));
        open = fileLink.find('$', close + 1);
    }
    return names;
}

bool JsonFileLinkAttribute::IsSafeLinkName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

void JsonFileLinkAttribute::ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    while (at != std::string::npos) {
        text.replace(at, from.size(), to);
        // Resumes after the inserted text, so a value that itself contains from is not replaced
        // again, which could loop forever.
        at = text.find(from, at + to.size());
    }
}
