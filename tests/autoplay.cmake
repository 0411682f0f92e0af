# The bot's tests play levels through the whole game: test_tools links the bot.
if(TARGET test_tools AND TARGET tidewick_autoplay)
  target_link_libraries(test_tools PRIVATE tidewick_autoplay)
endif()
