#pragma once

namespace orv {

// Where lines sit across a label's box.
enum class TextHAlignment { Left, Center, Right };
// Where the block of lines sits up and down a label's box.
enum class TextVAlignment { Top, Center, Bottom };

}  // namespace orv
