#pragma once

// Which story a map story layer tells; the map scene picks it from the
// moment (a chapter opening, before or after a level, during a walk).
enum MapIllustrationType {
    kMapIllustrationChapterOpening = 1,
    kMapIllustrationLevelStart = 2,
    kMapIllustrationLevelFinish = 3,
    kMapIllustrationWalkEvent = 4,
};

// The kind of one dialogue entry of a story file: its first "_"-field.
enum RPGDialogDescripType {
    kRPGDialogNone = 0,
    // A picture named inside a "-"-joined group, with an optional caption.
    kRPGDialogGroupPicture = 3,
    // A picture with a caption, or with character lines spoken over it.
    kRPGDialogPicture = 4,
    // One character line without the picture.
    kRPGDialogCharacterLine = 6,
    kRPGDialogVideo = 7,
    // The chapter's closing text on black; the chapter's story is over.
    kRPGDialogClosingText = 8,
};
