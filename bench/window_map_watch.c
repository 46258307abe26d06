/* Part of bench/windows_startup_bench.sh: waits on the X display for a top-level window with the
 * given title to be mapped, and prints the time it was, in milliseconds of the real-time clock
 * (as `date +%s%N` gives it, divided). Says "ready" once it listens, so that the program to time
 * is started only then. One process waiting on X events, rather than a search started every few
 * milliseconds, which took a core's share from the program it timed and saw a map only at its
 * next poll.
 *   window_map_watch TITLE [TIMEOUT_SECONDS]
 * Exit status 0 once the window showed, 1 when the display cannot be opened; on the timeout the
 * alarm ends it (status 142). */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Whether window's title, as UTF-8 (_NET_WM_NAME) or as a plain string (WM_NAME), is title. */
static int HasTitle(Display* display, Window window, const char* title) {
    int same = 0;
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char* value = NULL;
    const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format, &count,
                           &left, &value) == Success && value) {
        same = type == utf8 && strlen(title) == count && memcmp(value, title, count) == 0;
        XFree(value);
        if (same) return 1;
    }
    char* name = NULL;
    if (XFetchName(display, window, &name) && name) {
        same = strcmp(name, title) == 0;
        XFree(name);
    }
    return same;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: %s TITLE [TIMEOUT_SECONDS]\n", argv[0]);
        return 1;
    }
    const unsigned timeout = argc > 2 ? (unsigned)atoi(argv[2]) : 60;
    signal(SIGALRM, SIG_DFL);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "cannot open the X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    alarm(timeout); /* ends the process (status 142) when the window never shows */
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) continue;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        if (!HasTitle(display, event.xmap.window, argv[1])) continue;
        printf("%lld\n", (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
        fflush(stdout);
        XCloseDisplay(display);
        return 0;
    }
}
