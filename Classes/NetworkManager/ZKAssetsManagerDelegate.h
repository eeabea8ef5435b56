#pragma once

// Hears every stage of a resource update, always on the main thread. Every
// operation is optional and does nothing by default.
class ZKAssetsManagerDelegate {
public:
    virtual ~ZKAssetsManagerDelegate() = default;

    virtual void assetsManager_download_Begin() {}
    virtual void assetsManager_download_end() {}
    virtual void assetsManager_uncompress_Begin() {}
    virtual void assetsManager_uncompress_End() {}
    // The archive is installed, its version recorded.
    virtual void assetsManager_update_success() {}
    // Downloaded share of the archive, 0 while its size is unknown.
    virtual void assetsManager_download_progress(float fraction) { (void)fraction; }
    // 3: the download failed; 6: the archive could not be unpacked.
    virtual void assetsManager_error(int code) { (void)code; }
};
