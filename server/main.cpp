// gildmarch-server [settings.json]
// Serves the game over HTTPS until SIGINT or SIGTERM.
#include "GameServer.h"
#include "ServerSettings.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

using gildmarch::server::GameServer;
using gildmarch::server::ServerSettings;

// Settings come from the file named on the command line, else from gildmarch-server.json in the
// current directory, else from an empty JSON object with the current directory passed along. A
// named file that fails to load ends the program; there is no falling back to the other sources.
// Exit code 2 means unusable settings, 1 a failed start and 0 a stop by signal.
int main(int argc, char** argv) {
    std::string error;
    std::optional<ServerSettings> settings;
    if (argc > 1) {
        settings = ServerSettings::load(argv[1], error);
    } else if (std::filesystem::exists("gildmarch-server.json")) {
        settings = ServerSettings::load("gildmarch-server.json", error);
    } else {
        settings = ServerSettings::parse("{}", std::filesystem::current_path().string(), error);
    }
    if (!settings) {
        std::fprintf(stderr, "gildmarch-server: %s\n", error.c_str());
        return 2;
    }
    // Block the stop signals before any thread starts so only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    GameServer server(*settings);
    if (!server.start(error)) {
        std::fprintf(stderr, "gildmarch-server: %s\n", error.c_str());
        return 1;
    }
    if (!server.caFile().empty()) std::printf("CA file: %s\n", server.caFile().c_str());
    std::printf("port: %d\n", server.port());
    // Flushed because main now sleeps in sigwait; a reader on a pipe might otherwise not see the
    // port while the server runs.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
