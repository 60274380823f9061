// The translation unit that compiles a shared precompiled header (ostrel_precompiled_header).
