// The two byte encodings Tavelin writes: its own ISO-8859-1 and UTF-8.
#pragma once

namespace tavelin {

enum class TextEncoding { Latin1, Utf8 };

}  // namespace tavelin
