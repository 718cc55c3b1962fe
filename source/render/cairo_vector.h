// Vector documents on Cairo: a context that carries a sink hands every
// shape to it instead of drawing; text is still measured in the context's
// fonts.
#pragma once

#include <cairo.h>

#include "vector_sink.h"

// Until the context is destroyed, or this is called again with null. False
// when the context could not keep it (no memory): nothing is attached.
bool AttachVectorSink(cairo_t *cr, VectorSink *sink);
