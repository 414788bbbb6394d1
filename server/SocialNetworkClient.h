#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gildmarch::server {

using httplib_params = std::multimap<std::string, std::string>;

// Asks the social network who owns a per-app id, over verified HTTPS. The
// answer is the network's word: the client's own claim about an account is
// never taken.
class SocialNetworkClient {
public:
    struct Owner {
        std::string networkId;
        std::vector<std::string> friends;  // the account's friends' network ids
    };

    // `address` "https://host:port"; empty: no social network.
    SocialNetworkClient(std::string address, std::string caFile);

    // The account behind the per-app id, or nothing when the network does not
    // know it or cannot be reached (logged).
    std::optional<Owner> owner(const std::string& appNamespace, const std::string& userId) const;
    // The account of a network id the network named before, with its friends.
    std::optional<Owner> account(const std::string& networkId) const;

private:
    std::optional<Owner> ask(const std::string& path, const httplib_params& query) const;
    std::string _address;
    std::string _caFile;
};

}  // namespace gildmarch::server
