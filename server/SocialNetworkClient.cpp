/*
 * Sends one GET per question to the social network and reads the JSON reply into an Owner. The two
 * public calls differ only in path and query and share ask, which turns each failure into an empty
 * result, so callers cannot tell an unreachable network from an unknown id.
 */
#include "SocialNetworkClient.h"

#include "Json.h"
#include "ServerLog.h"

#include <httplib.h>
#include <rapidjson/document.h>

namespace gildmarch::server {

SocialNetworkClient::SocialNetworkClient(std::string address, std::string caFile)
    : _address(std::move(address)), _caFile(std::move(caFile)) {}

std::optional<SocialNetworkClient::Owner> SocialNetworkClient::owner(const std::string& appNamespace,
                                                                     const std::string& userId) const {
    return ask("/app-user", {{"namespace", appNamespace}, {"userid", userId}});
}

std::optional<SocialNetworkClient::Owner> SocialNetworkClient::account(const std::string& networkId) const {
    return ask("/account", {{"networkId", networkId}});
}

std::optional<SocialNetworkClient::Owner> SocialNetworkClient::ask(const std::string& path,
                                                                   const httplib_params& query) const {
    if (_address.empty()) return std::nullopt;
    httplib::Client client(_address);
    client.enable_server_certificate_verification(true);
    client.set_ca_cert_path(_caFile.c_str());
    client.set_connection_timeout(5);
    // In seconds, and for each wait for data, not for the whole reply.
    client.set_read_timeout(10);
    httplib::Result result = client.Get(path, query, httplib::Headers());
    if (!result) {
        ServerLog::line("social network unreachable: %s", httplib::to_string(result.error()).c_str());
        return std::nullopt;
    }
    if (result->status != 200) return std::nullopt;
    rapidjson::Document doc;
    // HasMember has to come before doc["networkId"], because RapidJSON asserts on a missing
    // member.
    if (!Json::parse(doc, result->body) || !doc.IsObject() || !doc.HasMember("networkId") || !doc["networkId"].IsString())
        return std::nullopt;
    Owner owner;
    owner.networkId = doc["networkId"].GetString();
    if (doc.HasMember("friends") && doc["friends"].IsArray())
        for (const auto& id : doc["friends"].GetArray())
            if (id.IsString()) owner.friends.push_back(id.GetString());
    // The server uses "0" for a player without an account, so a reply naming it must not pass as
    // one.
    if (owner.networkId.empty() || owner.networkId == "0") return std::nullopt;
    return owner;
}

}  // namespace gildmarch::server
