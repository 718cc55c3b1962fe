// Vertex names and messages are bytes; drawing libraries and documents
// want UTF-8. Valid UTF-8 of characters is kept; any other byte (also of
// a noncharacter such as U+FFFF) is read as Latin-1, so every name can be
// drawn and none stops a drawing.
#pragma once

#include <cstddef>
#include <string>

std::string TextAsUtf8(const char *text, size_t length);
