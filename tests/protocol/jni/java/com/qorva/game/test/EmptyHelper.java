package com.qorva.game.test;

/** A helper class without any of the bridge's methods. */
public final class EmptyHelper {
    private EmptyHelper() {}
}
