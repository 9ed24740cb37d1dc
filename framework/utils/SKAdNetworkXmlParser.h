#pragma once

#include <string>
#include <vector>

// Reads the advertising network identifiers listed in an XML file:
//   <ArrayCollection><DictElements>
//     <DictElement><Key>id.skadnetwork</Key></DictElement> ...
//   </DictElements></ArrayCollection>
// Other elements are ignored. A missing file, malformed XML, a document type
// declaration or another root element is std::runtime_error.
class SKAdNetworkXmlParser {
 public:
  static std::vector<std::string> GetAdNetworkIds(const std::string& xmlFilePath);
};
