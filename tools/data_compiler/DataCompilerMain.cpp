// The data compiler's command line; the build runs it (tools/CMakeLists.txt).
#include "tools/data_compiler/DataCompiler.h"

int main(int argc, char** argv) {
    return content::DataCompiler::Main(argc, argv);
}
