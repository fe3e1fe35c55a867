// The content report's command line, run by hand or by `make content-report`.
#include "tools/content_report/ContentReport.h"

int main(int argc, char** argv) {
    return content::ContentReport::Main(argc, argv);
}
