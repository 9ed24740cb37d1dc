#pragma once

// Developer-console commands that run the local database's records through
// the protobuf form and each compression container, and compare the
// containers. Every outcome goes to the debug log, nothing to the console.
class CompressionHelper {
 public:
  // "test_zip_compressor"
  static void TestZipCompressorConsoleTest();
  // "test_gzip_compressor"
  static void TestGzipCompressorConsoleTest();
  // "test_seven_zip_compressor"
  static void TestSevenZipCompressorConsoleTest();
  // "compare_compression_methods": the protobuf form's duration and size,
  // then each container's.
  static void CompareCompressionMethodsConsoleTest();
};
