#pragma once

#include <string>

namespace artgen {

// The caption a button or banner placeholder shows in its middle: what the
// picture is for, in words. The frame's name itself is left as it is.
//   "pauseNode_worldMap_nor.png" -> "world map"
//   "pauseNode_setting_title1.png" -> "setting 1"
//   "map_props_close_btn.png" -> "close"
//   "gameStoreBtn_up.png" -> "game store"
// Dropped: the extension; a state ending (_nor, _sel, _high, _up, _down,
// _btn); leading screen names (pauseNode_, gameFinish_, login_, ...); the
// word "title". camelCase words are split. A name that is only screen
// names keeps the last of them.
std::string captionFor(const std::string& name);

// A picture that other pieces are drawn over ("pauseNode_bg.png",
// "pausenode_buttonbg.png"): a caption in its middle would sit under them.
bool isBackdrop(const std::string& name);

// The name a panel or picture placeholder may show small in a corner: the
// name without its extension, underscores as spaces.
std::string cornerNameFor(const std::string& name);

}  // namespace artgen
