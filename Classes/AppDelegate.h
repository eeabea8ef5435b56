#pragma once

#include <string>
#include <vector>

// The application object: what the host (the Android glue, the desktop app)
// calls when launching has finished and when the app goes to the background
// and comes back. The host has attached its drawing view to the director
// before launching (the GL view on Android, DesktopWindow::open on the
// desktop).
// Invariants:
// - The display constants are set once, at launch: design area 480 x 320
//   shown whole, content scale 2.0, frame interval 1/60 s.
// - After launch the search paths start with the writable path's
//   "GameImage", then the writable path, so that files a resource update
//   unpacked replace the packaged ones of the same name.
// - Going to the background posts "applicationDidEnterBackground_noti"
//   before anything is paused; coming back posts
//   "applicationWillEnterForeground_noti" before anything resumes.
// Main thread only.
class AppDelegate {
public:
    static const char* const kEnterBackgroundNotification;
    static const char* const kEnterForegroundNotification;
    // The folder of the 960 x 640 art.
    static const char* const kArtFolder;
    static constexpr float kDesignWidth = 480;
    static constexpr float kDesignHeight = 320;
    static constexpr float kArtWidth = 960;
    static constexpr double kFrameInterval = 1.0 / 60;

    AppDelegate() = default;
    virtual ~AppDelegate() = default;
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Sets up the display and the search paths, hands the texture key to the
    // texture loader and runs the launch video scene. True when the first
    // scene runs.
    virtual bool applicationDidFinishLaunching();
    // Pauses the game, the frame loop, the video and the sound.
    virtual void applicationDidEnterBackground();
    // Resumes the frame loop, the video and the sound.
    virtual void applicationWillEnterForeground();

    // The search paths launching leaves: writable + "GameImage", writable,
    // then `packaged` as given and each packaged folder's "GameImage"
    // (an entry of either writable form already in `packaged` is dropped, so
    // a host that added the writable path itself gets it once).
    static std::vector<std::string> launchSearchPaths(const std::vector<std::string>& packaged,
                                                      const std::string& writable);
};
