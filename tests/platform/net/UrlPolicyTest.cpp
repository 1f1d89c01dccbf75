// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/net/UrlPolicy.h"

using platform::UrlPolicy;

// Checks which addresses a request may go to, using a table of allowed and refused URLs.
// UrlPolicy::check returns the reason for a refusal as text, and an empty result means the address
// is allowed.
TEST(UrlPolicy, HttpsGoesAnywherePlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://time.example.org/Time.php", true},
      {"https://127.0.0.1:8443/Time.php", true},
      {"http://127.0.0.1:8080/Time.php", true},
      {"http://127.8.9.10/Time.php", true},
      {"http://localhost:8080/Time.php", true},
      {"http://[::1]:8080/Time.php", true},
      {"HTTP://LOCALHOST/Time.php", true},
      {"http://time.example.org/Time.php", false},
      {"http://128.0.0.1/Time.php", false},
      {"http://localhost.example.org/Time.php", false},
      {"http://127.0.0.1.example.org/Time.php", false},
      {"http://[::ffff:10.0.0.1]/Time.php", false},
      {"ftp://127.0.0.1/Time.php", false},
      {"file:///etc/passwd", false},
      {"", false},
      {"not an address", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UrlPolicy::check(c.url).empty(), c.allowed) << c.url << ": " << UrlPolicy::check(c.url);
  }
}

TEST(UrlPolicy, ARefusalNamesTheAddress) {
  const std::string why = UrlPolicy::check("http://time.example.org/Time.php");
  EXPECT_NE(why.find("time.example.org"), std::string::npos) << why;
}
