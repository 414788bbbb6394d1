// gildmarch-social SETTINGS CERT KEY [PORT]: the desktop's social network on
// loopback with the accounts of the host's settings file; prints "port: N"
// once it listens and runs until it is stopped.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "SocialNetworkStandIn.h"

namespace {
volatile std::sig_atomic_t stopping = 0;
void onSignal(int) { stopping = 1; }
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: gildmarch-social SETTINGS CERT KEY [PORT]\n");
        return 2;
    }
    SocialNetworkStandIn network(SocialNetworkStandIn::accountsOfSettings(argv[1]), argv[2], argv[3]);
    if (!network.start(argc > 4 ? std::atoi(argv[4]) : 0)) {
        std::fprintf(stderr, "gildmarch-social: cannot listen (certificate or port)\n");
        return 1;
    }
    std::printf("port: %d\n", network.port());
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    network.stop();
    return 0;
}
