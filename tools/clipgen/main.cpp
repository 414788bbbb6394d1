// Writes the sample clip-animation file: clipgen <output path>
#include <cstdio>

#include "ClipFileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: clipgen <output file>\n");
        return 2;
    }
    if (!clipgen::ClipFileWriter::writeFile(clipgen::ClipFileWriter::sample(), argv[1])) {
        std::fprintf(stderr, "clipgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
