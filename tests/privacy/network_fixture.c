/* A library that talks to the network, so the import check is seen to catch one. */
#include <netdb.h>
#include <sys/socket.h>

int lumisette_fixture_dial(const char* host) {
    struct addrinfo* found = 0;
    if (getaddrinfo(host, "80", 0, &found) != 0) return -1;
    int s = socket(found->ai_family, SOCK_STREAM, 0);
    int ok = connect(s, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    return ok;
}
