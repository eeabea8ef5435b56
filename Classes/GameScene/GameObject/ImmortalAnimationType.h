#pragma once

// The genie's states; every part of the game asks for one through
// GameManager::immortalObjectUpdateState(type). Values are stored and passed
// as plain ints: any value without a state of its own is the idle loop.
enum ImmortalAnimationType {
    kImmortalIdle = 0,
    kImmortalIdleAgain = 1,
    kImmortalAppearStage = 2,
    kImmortalLightFire = 3,
    kImmortalDearCards = 4,
    kImmortalClickWrong = 5,
    kImmortalOpenTreasure = 6,
    kImmortalCollectionTreasures = 7,
    kImmortalLeaveScreenLeft = 8,
    kImmortalLeaveScreenMiddle = 9,
    kImmortalDoubleHit = 10,
    kImmortalFailIdle = 11,
    kImmortalWinIdle = 12,
    kImmortalTimeOut = 13,
    kImmortalGameOver = 14,
    kImmortalGameWin = 15,
    kImmortalMeetKing = 16,
    kImmortalGatherCards = 17,
};
