/*
 * Loads an XML file whole, hands it to an expat parser in one call and collects one id for each
 * DictElement found on a fixed element path. The handlers share a State passed as user data, which
 * tracks the position in the tree and the text gathered so far. A handler refuses input by
 * recording a message and stopping the parser; the caller turns that into an exception once
 * XML_Parse has returned.
 */
#include "framework/utils/SKAdNetworkXmlParser.h"

#include <expat.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace {

// Element names from the root down. The handlers' 3 and 4 are the match lengths at DictElement and
// Key, so they must change along with this list.
constexpr std::array<std::string_view, 4> kPath = {"ArrayCollection", "DictElements", "DictElement", "Key"};

struct State {
  XML_Parser parser = nullptr;
  std::vector<std::string> ids;
  // How deep the open elements follow kPath, and how deep they are at all.
  size_t matched = 0;
  size_t depth = 0;
  std::string key;
  bool hasKey = false;
  std::string failure;

  void Fail(std::string message) {
    // The first message is kept, since expat may still call some handlers after a stop.
    if (failure.empty()) failure = std::move(message);
    XML_StopParser(parser, XML_FALSE);
  }
};

void OnStart(void* data, const XML_Char* name, const XML_Char**) {
  auto& s = *static_cast<State*>(data);
  if (s.depth == 0 && name != kPath[0]) s.Fail(std::string("<") + name + "> was not expected as the root element");
  // Only a child of an element that is itself on the path can extend the match. Under an unknown
  // element depth is ahead of matched, so everything inside is passed over, even if its names fit.
  if (s.matched == s.depth && s.matched < kPath.size() && name == kPath[s.matched]) {
    ++s.matched;
    if (s.matched == 3) {
      // Without this, a DictElement that has no Key would repeat the id of the one before it.
      s.key.clear();
      s.hasKey = false;
    } else if (s.matched == 4) {
      // A second Key in the same DictElement replaces the text of the first.
      s.key.clear();
      s.hasKey = true;
    }
  }
  ++s.depth;
}

void OnEnd(void* data, const XML_Char*) {
  auto& s = *static_cast<State*>(data);
  // Compared before depth drops: equal counts mean the closing element is on the path. Closing an
  // unknown element inside DictElements finds matched 2 and depth 3, so only depth goes back.
  if (s.matched == s.depth) {
    if (s.matched == 3) s.ids.push_back(s.key);
    --s.matched;
  }
  --s.depth;
}

void OnText(void* data, const XML_Char* text, int length) {
  auto& s = *static_cast<State*>(data);
  // Expat may deliver one text in several pieces, not null-terminated, hence the append with a
  // length. The depth test leaves out text of elements nested inside Key.
  if (s.matched == 4 && s.depth == 4) s.key.append(text, static_cast<size_t>(length));
}

// Entity declarations can expand without bound; the identifier list needs none.
void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  static_cast<State*>(data)->Fail("a document type declaration is not accepted");
}

struct ParserFreer {
  void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::vector<std::string> SKAdNetworkXmlParser::GetAdNetworkIds(const std::string& xmlFilePath) {
  std::string content;
  {
    std::ifstream file(xmlFilePath, std::ios::binary);
    if (!file) throw std::runtime_error("Could not open the ad network list " + xmlFilePath);
    std::ostringstream buffer;
    buffer << file.rdbuf();
    if (file.bad()) throw std::runtime_error("Could not read the ad network list " + xmlFilePath);
    content = std::move(buffer).str();
  }

  // XML_Parse takes the length as an int, so a larger size would not survive the cast below.
  if (content.size() > static_cast<size_t>(INT32_MAX))
    throw std::runtime_error("The ad network list " + xmlFilePath + " is too large to read");
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFreer> parser(XML_ParserCreate(nullptr));
  if (!parser) throw std::runtime_error("Could not create an XML parser for " + xmlFilePath);
  State state;
  state.parser = parser.get();
  XML_SetUserData(parser.get(), &state);
  XML_SetElementHandler(parser.get(), OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser.get(), OnText);
  XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);

  // XML_TRUE marks this as the last piece of input, so elements left open are reported as errors.
  const XML_Status status = XML_Parse(parser.get(), content.data(), static_cast<int>(content.size()), XML_TRUE);
  const auto line = std::to_string(XML_GetCurrentLineNumber(parser.get()));
  // Checked before the status: a stop from a handler also makes XML_Parse fail, but only with a
  // general error, while the recorded message names the cause.
  if (!state.failure.empty())
    throw std::runtime_error("The ad network list " + xmlFilePath + " cannot be read at line " + line + ": " +
                             state.failure);
  if (status != XML_STATUS_OK)
    throw std::runtime_error("The ad network list " + xmlFilePath + " is not valid XML at line " + line + ": " +
                             XML_ErrorString(XML_GetErrorCode(parser.get())));
  return std::move(state.ids);
}
