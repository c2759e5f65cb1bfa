// Measures how long programs take from exec to the first map of their first window, and how much
// resident memory they hold then, on the X display of DISPLAY (a private Xvfb without a window
// manager, where a program maps its window itself).
//
//   startup_probe <runs> <program> <baseline program>
//
// The two programs run alternately, each run killed once measured; prints the medians and the
// ratios program / baseline.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

struct Sample {
    double Milliseconds = 0;
    long ResidentKiB = 0;
};

long ResidentKiB(pid_t Pid)
{
    std::ifstream Status("/proc/" + std::to_string(Pid) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmRSS:", 0) == 0)
            return std::strtol(Line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs Program once; false when it showed no window within ten seconds.
bool Measure(xcb_connection_t* Connection, const char* Program, Sample& Result)
{
    const auto Start = Clock::now();
    const pid_t Pid = fork();
    if (Pid == 0) {
        execl(Program, Program, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool Mapped = false;
    const auto Deadline = Start + std::chrono::seconds(10);
    while (!Mapped && Clock::now() < Deadline) {
        xcb_generic_event_t* Event = xcb_poll_for_event(Connection);
        if (Event == nullptr) {
            usleep(200);
            continue;
        }
        if ((Event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            Result.Milliseconds =
                std::chrono::duration<double, std::milli>(Clock::now() - Start).count();
            Mapped = true;
        }
        free(Event);
    }
    if (Mapped) {
        // The memory once the window has painted itself.
        usleep(300 * 1000);
        Result.ResidentKiB = ResidentKiB(Pid);
    }
    kill(Pid, SIGKILL);
    waitpid(Pid, nullptr, 0);
    // Unmap and destroy events of the killed program are not wanted by the next run.
    free(xcb_get_input_focus_reply(Connection, xcb_get_input_focus(Connection), nullptr));
    while (xcb_generic_event_t* Event = xcb_poll_for_event(Connection))
        free(Event);
    return Mapped;
}

template <typename T> T Median(std::vector<T> Values)
{
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <runs> <program> <baseline program>\n", argv[0]);
        return 2;
    }
    const int Runs = std::max(1, std::atoi(argv[1]));
    xcb_connection_t* Connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(Connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    xcb_screen_t* Screen = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data;
    const uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(Connection, Screen->root, XCB_CW_EVENT_MASK, &Mask);
    xcb_flush(Connection);

    std::vector<Sample> Program, Baseline;
    // One unmeasured run each fills the file cache.
    Sample Warm;
    Measure(Connection, argv[2], Warm);
    Measure(Connection, argv[3], Warm);
    for (int Run = 0; Run < Runs; ++Run) {
        Sample S;
        if (!Measure(Connection, argv[2], S)) {
            std::fprintf(stderr, "%s showed no window\n", argv[2]);
            return 1;
        }
        Program.push_back(S);
        if (!Measure(Connection, argv[3], S)) {
            std::fprintf(stderr, "%s showed no window\n", argv[3]);
            return 1;
        }
        Baseline.push_back(S);
    }
    auto Times = [](const std::vector<Sample>& V) {
        std::vector<double> T;
        for (const Sample& S : V)
            T.push_back(S.Milliseconds);
        return Median(T);
    };
    auto Memory = [](const std::vector<Sample>& V) {
        std::vector<long> M;
        for (const Sample& S : V)
            M.push_back(S.ResidentKiB);
        return Median(M);
    };
    const double T = Times(Program), TB = Times(Baseline);
    const long M = Memory(Program), MB = Memory(Baseline);
    std::printf("%d runs each, medians\n", Runs);
    std::printf("  exec to first map: %8.1f ms  baseline %8.1f ms  ratio %.2f\n", T, TB, T / TB);
    std::printf("  resident memory:   %8ld KiB baseline %8ld KiB ratio %.2f\n", M, MB,
                double(M) / double(MB));
    xcb_disconnect(Connection);
    return 0;
}
