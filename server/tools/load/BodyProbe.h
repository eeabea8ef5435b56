#pragma once

// BodyProbe: oversized and compressed bodies thrown at a server, and what they cost it.

#include <cstddef>

namespace gameserver {

class ChildProcess;

struct BodyProbeFigures {
    int sent = 0;
    int refusedTooLarge = 0;    // 413
    int refusedCompressed = 0;  // 415
    int otherwise = 0;          // any other answer, or none
    long peakGrowthKiB = -1;    // the server's resident peak over its memory before
};

// Sends `count` chunked bodies of 2 MB and `count` gzip bodies of about
// 48 KB that inflate to 48 MB, all at once, each on its own connection,
// and measures the server's resident memory peak meanwhile.
BodyProbeFigures probeBodies(int port, int count, const ChildProcess& server);

}  // namespace gameserver
