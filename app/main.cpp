// BRAMBLE TIDE: entry point. Until the window and the screens exist, the binary reports what it has.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") != 0) {
            std::fprintf(stderr, "bramble-tide: unknown option '%s'\n", argv[i]);
            return 2;
        }
    }
    std::printf("BRAMBLE TIDE %s\n", BT_VERSION);
    std::printf("This build has the board rules (tiles, free-tile and pair rules, missions, deal generator)\n"
                "and their tests; the window and the screens are not built yet.\n");
    return 0;
}
