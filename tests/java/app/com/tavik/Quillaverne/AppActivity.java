package com.tavik.Quillaverne;

import java.io.FileWriter;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * Stands in for the app's activity: every static method the game calls
 * appends one line (its name and argument) to "java-calls.txt" in the
 * working folder, so a test can read what reached Java.
 *
 * When the working folder holds "java-store-writes.txt" (one "key type
 * value" a line), cacheInterstitial also writes those keys into the game's
 * key-value store file "UserDefault.xml" there, as the app's banner code
 * does: it merges them into what the file holds and replaces the file with
 * an atomic rename.
 */
public final class AppActivity {
    private AppActivity() {}

    private static synchronized void record(String line) {
        try (FileWriter out = new FileWriter("java-calls.txt", true)) {
            out.write(line + "\n");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    public static void cacheInterstitial() {
        record("cacheInterstitial");
        writeStore();
    }

    private static void writeStore() {
        Path writes = Paths.get("java-store-writes.txt");
        if (!Files.exists(writes)) return;
        try {
            Path store = Paths.get("UserDefault.xml").toAbsolutePath();
            Map<String, String[]> entries = new TreeMap<>();
            if (Files.exists(store)) {
                NodeList nodes = DocumentBuilderFactory.newInstance().newDocumentBuilder()
                        .parse(store.toFile()).getElementsByTagName("entry");
                for (int i = 0; i < nodes.getLength(); ++i) {
                    Element e = (Element) nodes.item(i);
                    entries.put(e.getAttribute("key"),
                            new String[] {e.getAttribute("type"), e.getAttribute("value")});
                }
            }
            List<String> lines = Files.readAllLines(writes, StandardCharsets.UTF_8);
            for (String line : lines) {
                String[] words = line.trim().split(" ");
                if (words.length == 3) entries.put(words[0], new String[] {words[1], words[2]});
            }
            StringBuilder xml = new StringBuilder("<?xml version=\"1.0\"?>\n<userDefaultRoot>\n");
            for (Map.Entry<String, String[]> e : entries.entrySet()) {
                xml.append("  <entry key=\"").append(e.getKey()).append("\" type=\"")
                        .append(e.getValue()[0]).append("\" value=\"").append(e.getValue()[1])
                        .append("\"/>\n");
            }
            xml.append("</userDefaultRoot>\n");
            Path temp = Files.createTempFile(store.getParent(), "java-store", ".tmp");
            Files.write(temp, xml.toString().getBytes(StandardCharsets.UTF_8));
            Files.move(temp, store, StandardCopyOption.ATOMIC_MOVE,
                    StandardCopyOption.REPLACE_EXISTING);
        } catch (Exception e) {
            throw new IllegalStateException("cannot write the store", e);
        }
    }

    public static void showInterstitial() {
        record("showInterstitial");
    }

    public static void showMore() {
        record("showMore");
    }

    public static void SaveImageAndroidJNI(boolean saved) {
        record("SaveImageAndroidJNI " + saved);
        String photo = System.getenv("OMBRISK_TEST_PHOTO");
        if (photo != null) record(photoState(Paths.get(photo)));
    }

    private static String photoState(Path photo) {
        try {
            byte[] bytes = Files.readAllBytes(photo);
            // A PNG ends with the IEND chunk: its type and its fixed CRC.
            byte[] end = {0x49, 0x45, 0x4e, 0x44, (byte) 0xae, 0x42, 0x60, (byte) 0x82};
            boolean whole = bytes.length >= end.length
                    && Arrays.equals(Arrays.copyOfRange(bytes, bytes.length - end.length, bytes.length), end);
            return "photo " + (whole ? "whole " : "cut ") + bytes.length;
        } catch (IOException e) {
            return "photo missing";
        }
    }
}
