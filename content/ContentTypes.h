#pragma once
// Registers the live-content components (the download screen's) so scenes and templates can
// name them.
struct ContentTypes {
  static void Register();
};
