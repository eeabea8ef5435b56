#pragma once

// What the level panel tells its owner. Every operation does nothing unless
// the owner overrides it. The panel does not retain its delegate.
class MapPropsViewDelegate {
public:
    virtual ~MapPropsViewDelegate() = default;

    // The panel was closed.
    virtual void mapPropsViewClosed() {}
    // The panel asks for the store.
    virtual void mapPropsViewShowGameStore() {}
    // The panel's "continue" choice.
    virtual void mapPropsViewContinueGame() {}
};
