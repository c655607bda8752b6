package org.lumisette.app;

/** Stands in for the GL surface view. */
public final class LumisetteGLSurfaceView {
    public static void multitouchon() { Calls.add("LumisetteGLSurfaceView.multitouchon"); }
    public static void multitouchoff() { Calls.add("LumisetteGLSurfaceView.multitouchoff"); }
}
