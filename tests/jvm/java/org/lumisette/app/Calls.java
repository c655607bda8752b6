package org.lumisette.app;

import java.util.ArrayList;
import java.util.List;

/** What the native side asked of the host, in order: "Class.method args". */
final class Calls {
    static final List<String> log = new ArrayList<>();

    static synchronized void add(String call) {
        log.add(call);
    }
}
