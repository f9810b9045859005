#pragma once

// Whether the PC is on a network: an interface that is up has an address
// besides the loopback and the link-local ones, which every interface has even
// without a network. Neither the router nor a name server need to answer.
bool hasNetworkAddress();
