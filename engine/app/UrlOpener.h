#pragma once
// Opens web links in the desktop's browser. Only http and https links of printable characters without spaces are
// opened, through the desktop's opener (xdg-open, started directly with the link as its one argument, never
// through a shell); anything else is refused with an error in the log. In a headless run links are recorded
// instead of opened.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
public:
    enum class Mode { Desktop, Record };

    // True when the link was opened (or recorded); false when refused or the opener could not start.
    static bool Open(std::string_view url);
    // Whether Open would accept the link.
    static bool IsAllowed(std::string_view url);

    static Mode mode();
    static void SetMode(Mode mode);
    // The links recorded in Record mode, in order.
    static const std::vector<std::string>& recorded();

    // Back to Record mode with nothing recorded; for tests (so no test ever starts a browser).
    static void Reset();

private:
    struct State {
        Mode mode = Mode::Record;
        std::vector<std::string> recorded;
    };
    static State& GetState();
};

} // namespace engine
