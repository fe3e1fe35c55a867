#pragma once
// The switch of the optional debug log; on until the start-up component copies its own value in.
#include <string_view>

namespace ZendaDebuger {

class Debuger {
public:
    static bool m_EnableLog;
    // An info line to the engine log while the debug log is on; nothing otherwise.
    static void Log(std::string_view message);
    static void Reset() { m_EnableLog = true; }
};

} // namespace ZendaDebuger
