// Measures how long programs take from exec to the first map of their first window, and how much
// resident memory they hold then, on the X display of DISPLAY (a private Xvfb without a window
// manager, where a program maps its window itself).
//
//   startup_probe <runs> <baseline program> <program>...
//
// The programs run in turn, each run killed once measured; prints the medians and each program's
// ratios to the baseline.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <runs> <baseline program> <program>...\n", argv[0]);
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

    // Programs[0] is the baseline; the programs take turns so that a change of the machine's load
    // falls on all of them alike.
    const std::vector<const char*> Programs(argv + 2, argv + argc);
    std::vector<std::vector<Sample>> Samples(Programs.size());
    // One unmeasured run each fills the file cache.
    Sample Warm;
    for (const char* Program : Programs)
        Measure(Connection, Program, Warm);
    for (int Run = 0; Run < Runs; ++Run) {
        for (std::size_t I = 0; I < Programs.size(); ++I) {
            Sample S;
            if (!Measure(Connection, Programs[I], S)) {
                std::fprintf(stderr, "%s showed no window\n", Programs[I]);
                return 1;
            }
            Samples[I].push_back(S);
        }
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
    const double TB = Times(Samples[0]);
    const long MB = Memory(Samples[0]);
    std::printf("%d runs each, medians; baseline %s: %.1f ms to the first map, %ld KiB resident\n",
                Runs, Programs[0], TB, MB);
    for (std::size_t I = 1; I < Programs.size(); ++I) {
        const double T = Times(Samples[I]);
        const long M = Memory(Samples[I]);
        std::printf("  %s\n", Programs[I]);
        std::printf("    exec to first map: %8.1f ms   ratio %.2f\n", T, T / TB);
        std::printf("    resident memory:   %8ld KiB  ratio %.2f\n", M, double(M) / double(MB));
    }
    xcb_disconnect(Connection);
    return 0;
}
