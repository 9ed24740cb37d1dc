/*
 * Writes small XML files to a temporary directory and checks the ad network ids read from them, or
 * the error text when reading fails. Write hands back the path of a new file, which goes either
 * straight to the parser or through ErrorOf, which turns the exception into text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/utils/SKAdNetworkXmlParser.h"
#include "support/EngineFixture.h"

namespace {

class SKAdNetworkXmlParserTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing_support::MakeTempDir("skad"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& xml) {
    // The counter gives each file its own name, so a path found in an error message belongs to one
    // case only.
    const auto path = dir_ / ("list" + std::to_string(++files_) + ".xml");
    std::ofstream(path, std::ios::binary) << xml;
    return path.string();
  }
  std::string ErrorOf(const std::string& path) {
    try {
      // Only std::runtime_error is turned into text; an exception of another type reaches the test
      // framework and fails the test.
      SKAdNetworkXmlParser::GetAdNetworkIds(path);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "<no error>";
  }

  std::filesystem::path dir_;
  int files_ = 0;
};

}  // namespace

TEST_F(SKAdNetworkXmlParserTest, ReadsEveryKeyInFileOrder) {
  // The ids come as plain text, with an entity and with CDATA, among a comment and an unrelated
  // sibling element. The Key under Unrelated has the same form but the wrong parent.
  const std::string path = Write(R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayCollection xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <DictElements>
    <DictElement><Key>cstr6suwn9.skadnetwork</Key></DictElement>
    <!-- a comment -->
    <DictElement>
      <Other>ignored</Other>
      <Key>4fzdc2evr5.skad&amp;network</Key>
    </DictElement>
    <DictElement><Key><![CDATA[v9wttpbfk9.skadnetwork]]></Key></DictElement>
    <DictElement />
  </DictElements>
  <Unrelated><DictElement><Key>not.listed</Key></DictElement></Unrelated>
</ArrayCollection>)");
  // The DictElement without a Key still takes a place in the result, so there are four entries,
  // and &amp; arrives as a plain ampersand.
  EXPECT_EQ(
      SKAdNetworkXmlParser::GetAdNetworkIds(path),
      (std::vector<std::string>{"cstr6suwn9.skadnetwork", "4fzdc2evr5.skad&network", "v9wttpbfk9.skadnetwork", ""}));
}

TEST_F(SKAdNetworkXmlParserTest, AnEmptyCollectionGivesNoIds) {
  EXPECT_TRUE(SKAdNetworkXmlParser::GetAdNetworkIds(Write("<ArrayCollection/>")).empty());
}

TEST_F(SKAdNetworkXmlParserTest, BadFilesFailWithTheirPathAndReason) {
  struct Case {
    std::string xml;
    std::string fragment;
  };
  const Case cases[] = {
      {"", "not valid XML"},
      {"<ArrayCollection><DictElements><DictElement><Key>x</Key>", "not valid XML"},
      {"<ArrayCollection><DictElements></DictElement></ArrayCollection>", "not valid XML"},
      {"<array><dict/></array>", "<array> was not expected"},
      {"<!DOCTYPE ArrayCollection [<!ENTITY a \"aaaa\">]><ArrayCollection/>", "document type declaration"},
  };
  for (const auto& c : cases) {
    const std::string path = Write(c.xml);
    const std::string error = ErrorOf(path);
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.xml << " -> " << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  // This file was never written, so the failure comes from opening it, before any XML is read.
  EXPECT_NE(ErrorOf((dir_ / "missing.xml").string()).find("Could not open"), std::string::npos);
}
