#pragma once

#include <cstdio>
#include <string>

// `orvane --replay FILE`: a recorded game played back without a window or
// a server, frame for frame, with its outcome printed beside the recorded
// one. Returns 0 when the replay ended as recorded, 1 when it did not, 2
// when the file was refused (the reason printed).
int playReplayHeadless(const std::string& path, const std::string& dataDirectory, std::FILE* out);
