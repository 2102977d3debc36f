// Switches by which tests make a template's plug-in misbehave on purpose:
// HKLM "Software\Oskarin Corp\Virtual Scanner\Plug-ins\<template key name>",
// DWORD values, all 0 when missing, read at every call.
#pragma once
#include <string>

struct PluginSwitches {
    bool unavailable = false; // "Unavailable": probe reports the template unusable
    bool attachFails = false; // "Attach Fails": attach answers 0
    bool ownIcon = false;     // "Own Icon": attach supplies an icon of its own
    bool notReady = false;    // "Not Ready": ready answers 0 even while connected
};

constexpr char kPluginSwitchesKey[] = "Software\\Oskarin Corp\\Virtual Scanner\\Plug-ins\\";

PluginSwitches ReadPluginSwitches(const std::string& templateName);
