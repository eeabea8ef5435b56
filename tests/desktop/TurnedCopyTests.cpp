// The turned copies a software target keeps for tilted sprites, judged by
// their pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include "RotatedPictures.h"

namespace {

constexpr Uint32 kRed = 0xffff0000;
constexpr Uint32 kBlue = 0xff0000ff;

// The middle pixel of a copy drawn alone onto the renderer's surface.
Uint32 middleOf(SDL_Renderer* renderer, const orv::RotatedPictures::Copy& copy) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    const SDL_Rect at{0, 0, copy.width, copy.height};
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, copy.texture, nullptr, &at);
    const SDL_Rect middle{copy.width / 2, copy.height / 2, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

TEST(TurnedCopyTest, PixelMemoryReusedByAnotherPictureNeverBringsBackTheOldCopy) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        orv::RotatedPictures copies(renderer);
        // One buffer holds two pictures' scaled pixels in turn, as when one
        // picture's copy is freed and the next made lands in its memory.
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, 40, 60, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(pixels, nullptr);
        const SDL_Rect whole{0, 0, 40, 60};
        SDL_FillRect(pixels, nullptr, kRed);
        const orv::RotatedPictures::Copy red = copies.turned(pixels, 1, whole, 2, 5, SDL_FLIP_NONE);
        ASSERT_NE(red.texture, nullptr);
        EXPECT_EQ(middleOf(renderer, red), kRed);

        SDL_FillRect(pixels, nullptr, kBlue);
        const orv::RotatedPictures::Copy blue =
            copies.turned(pixels, 2, whole, 2, 5, SDL_FLIP_NONE);
        ASSERT_NE(blue.texture, nullptr);
        EXPECT_EQ(middleOf(renderer, blue), kBlue);
        // Asked again, each picture's copy is the one kept for it.
        EXPECT_EQ(copies.turned(pixels, 2, whole, 2, 5, SDL_FLIP_NONE).texture, blue.texture);
        EXPECT_EQ(copies.turned(pixels, 1, whole, 2, 5, SDL_FLIP_NONE).texture, red.texture);
        SDL_FreeSurface(pixels);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
