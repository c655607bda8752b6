package org.lumisette.app;

/** Stands in for the media manager. */
public final class MediaManager {
    public static float getTotalDuration(String file) {
        Calls.add("MediaManager.getTotalDuration " + file);
        return 1.5f;
    }
}
