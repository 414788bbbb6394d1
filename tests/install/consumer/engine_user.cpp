#include "base/String.h"
#include "scene/Node.h"
#include <cstdio>

// Links the engine alone and answers 42 when its objects and values work.
int main() { engine::Node* n = engine::Node::create(); std::printf("%d\n", engine::String::create("41")->intValue() + (n ? 1 : 0)); return 0; }
