#pragma once
// The library's error codes as words.
extern "C" {
#include <libavutil/error.h>
}

#include <string>

namespace engine::video {

inline std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

} // namespace engine::video
