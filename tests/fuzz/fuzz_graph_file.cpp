// The viewer's graph files from any bytes: the reader either fills the
// graph or says what is wrong in a message that fits its buffer, and the
// graph it leaves can be laid out.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graph_file.h"

namespace {

void Check(bool holds) {
    if (!holds) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    Graph *graph = nullptr;
    Check(NewGraph(&graph, 0) == 0);
    char message[64];
    memset(message, 'x', sizeof message);
    int32_t status = ReadGraphText("fuzz", text.c_str(), graph, message, sizeof message);
    Check(status <= 0);
    if (status < 0) Check(memchr(message, '\0', sizeof message) != nullptr);
    status = LayOutGraph("fuzz", text.c_str(), graph, message, sizeof message);
    if (status < 0) Check(memchr(message, '\0', sizeof message) != nullptr);
    Check(DelGraph(graph) == 0);
    return 0;
}
