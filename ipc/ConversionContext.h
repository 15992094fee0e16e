#pragma once

#include "ipc/Locked.h"

namespace OrvIpcComm::Server {

class ObjectRegistry;
class Server;

// The context of converting native values to JSON: object references are encoded by their registry id.
class ConversionContext {
 public:
  ConversionContext(Locked<ObjectRegistry>& registry, Server& server) : m_registry(registry), m_server(server) {}

  Locked<ObjectRegistry>& GetRegistry() const { return m_registry; }
  // For remote objects that call back into the client.
  Server& GetServer() const { return m_server; }

 private:
  Locked<ObjectRegistry>& m_registry;
  Server& m_server;
};

}  // namespace OrvIpcComm::Server
