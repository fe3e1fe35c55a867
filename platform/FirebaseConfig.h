#pragma once
// The analytics and remote-configuration switch; AppMain copies its build switch in when it wakes.
class FirebaseConfig {
public:
    static bool IsEnableFireBase() { return state().isEnableFireBase; }
    static void SetIsEnableFireBase(bool value) { state().isEnableFireBase = value; }
    static void Reset() { state() = State{}; }

private:
    struct State {
        bool isEnableFireBase = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};
